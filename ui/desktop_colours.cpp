// The window and its labels take their colours from the desktop's scheme, now and whenever it
// changes: the background in the button face, each label's text in its own system colour where
// that reads on the face (view/readable_text.h).
// On a dark desktop the picture keeps the standard light ground, and so do the frames' titles on it.
#include <QGuiApplication>

#include "ui/look.h"
#include "ui/trainer_window.h"
#include "view/readable_text.h"
#include "view/standard_palette.h"

namespace lumenar::ui {

void TrainerWindow::applyDesktopColours()
{
    const QPalette desktop = QGuiApplication::palette();
    QPalette own;
    own.setColor(QPalette::Window, systemColour(desktop, SystemColour::ButtonFace));
    setPalette(own);
    // On a dark desktop the railway picture keeps the standard light ground, on which its fixed
    // colours (black tracks and outlines, unlit lamps) are as visible as the rules' drawing has them.
    standardGround_ = schemeNeedsStandardGround(systemColour(desktop, SystemColour::ButtonFace).rgb() & 0xFFFFFF);
    schemePalette_ = standardGround_ ? standardPalette() : palette();
    for (const ControlGeometry& c : allControls()) {
        // The titles of the frames at the foot of the scheme stand on the picture's ground: on the
        // standard light one they take its text colour, and what the frames hold keeps the desktop's.
        if (c.kind == ControlKind::Frame && c.container == ControlId::Scheme) {
            QPalette frame;
            if (standardGround_)
                for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                    frame.setColor(g, QPalette::WindowText, systemColour(schemePalette_, SystemColour::ButtonText, g));
            controlWidget(c.id)->setPalette(frame);
            continue;
        }
        if (c.container != ControlId::Scheme && c.kind != ControlKind::Label && c.kind != ControlKind::TextPanel) {
            QPalette inFrame;
            for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                inFrame.setColor(g, QPalette::WindowText, desktop.color(g, QPalette::WindowText));
            controlWidget(c.id)->setPalette(inFrame);
            continue;
        }
        if (c.kind != ControlKind::Label && c.kind != ControlKind::TextPanel)
            continue;
        QPalette label;
        label.setColor(QPalette::Window, systemColour(desktop, SystemColour::ButtonFace));
        const QRgb face = systemColour(desktop, SystemColour::ButtonFace).rgb() & 0xFFFFFF;
        label.setColor(QPalette::WindowText,
                       QColor::fromRgb(readableTextColour(systemColour(desktop, c.text).rgb() & 0xFFFFFF, face,
                                                          systemColour(desktop, SystemColour::ButtonText).rgb() & 0xFFFFFF, c.font)));
        controlWidget(c.id)->setPalette(label);
    }
}

}  // namespace lumenar::ui
