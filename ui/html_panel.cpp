#include "ui/html_panel.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/look.h"
#include "view/guide.h"

namespace lumenar::ui {

HtmlPanel::HtmlPanel(QWidget* parent, const QString& objectName, const QString& title, const QString& closeCaption,
                     const QString& printCaption)
    : QDialog(parent), text_(new QTextBrowser(this))
{
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(true);
    text_->setObjectName(objectName + "Text");
    text_->setFont(fontFor(kGuideFont));
    text_->setOpenLinks(false);
    // Read by the keyboard as well: arrows, Page Up and Down, Ctrl+Home and Ctrl+End.
    text_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    // A text to read, not to write in: no blinking cursor.
    text_->setCursorWidth(0);
    text_->document()->setDocumentMargin(12);
    text_->setAccessibleName(title);
    auto* buttons = new QDialogButtonBox(this);
    if (!printCaption.isEmpty()) {
        print_ = buttons->addButton(printCaption, QDialogButtonBox::ActionRole);
        print_->setObjectName(objectName + "Print");
    }
    QPushButton* close = buttons->addButton(closeCaption, QDialogButtonBox::RejectRole);
    close->setObjectName(objectName + "Close");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
}

// Ctrl+P over a panel that prints prints what it shows, as its button does; the text leaves the
// key to the panel.
void HtmlPanel::keyPressEvent(QKeyEvent* event)
{
    if (print_ && event->matches(QKeySequence::Print)) {
        print_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void HtmlPanel::openOver(QWidget* window, const QString& html)
{
    text_->setHtml(html);
    // A window of 1000 by 700 gives 750 by 630 at offset (125, 35), mapped to the screen because a
    // dialog is a window of its own.
    const QSize size(window->width() * 3 / 4, window->height() * 9 / 10);
    setGeometry(QRect(window->mapToGlobal(QPoint((window->width() - size.width()) / 2, (window->height() - size.height()) / 2)), size));
    text_->moveCursor(QTextCursor::Start);  // each time from its beginning
    // Returns at once, so the focus and scroll below apply to the shown panel.
    open();
    // A keyboard reads on at once: the text takes the focus.
    text_->setFocus(Qt::OtherFocusReason);
    text_->verticalScrollBar()->setValue(0);
}

}  // namespace lumenar::ui
