#include "ui/guide_panel.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/look.h"
#include "view/control_state.h"
#include "view/guide.h"

namespace lumenar::ui {

GuidePanel::GuidePanel(QWidget* parent)
    : QDialog(parent), text_(new QTextBrowser(this))
{
    setObjectName("Guide");
    setWindowTitle(toQString(guideDocumentTitle()));
    setModal(true);
    text_->setObjectName("GuideText");
    text_->setFont(fontFor(kGuideFont));
    text_->setOpenLinks(false);
    // Read by the keyboard as well: arrows, Page Up and Down, Ctrl+Home and Ctrl+End.
    text_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    text_->document()->setDocumentMargin(12);
    text_->setHtml(QString::fromStdString(guideHtml()));
    text_->setAccessibleName(toQString(guidePanelTitle()));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(toQString(guideCloseCaption()), QDialogButtonBox::RejectRole);
    close->setObjectName("GuideClose");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    // A keyboard reads on at once: the text takes the focus, its arrows and Page keys scroll it.
    text_->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumenar::ui
