#pragma once
// The guide ("Справка") over the window: its text in a panel that scrolls, closed by its button or
// by Escape. It shows while the core has the guide open; closing it is the core's event.
#include <QDialog>

class QTextBrowser;

namespace lumenar::ui {

class GuidePanel : public QDialog {
    Q_OBJECT

public:
    explicit GuidePanel(QWidget* parent);
    QTextBrowser* text() const { return text_; }

private:
    QTextBrowser* text_;
};

}  // namespace lumenar::ui
