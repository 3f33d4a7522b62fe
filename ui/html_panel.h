#pragma once
// A panel over the window that shows one of the core's HTML texts (the guide, the round's result
// sheet): it scrolls, closes by its button or Escape, and may offer to print. It shows while the
// core has it open; closing it is the core's event.
#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace lumenar::ui {

class HtmlPanel : public QDialog {
    Q_OBJECT

public:
    // An empty print caption: no print button.
    HtmlPanel(QWidget* parent, const QString& objectName, const QString& title, const QString& closeCaption,
              const QString& printCaption = {});
    QTextBrowser* text() const { return text_; }
    QPushButton* printButton() const { return print_; }
    // Shown over its parent, most of its size, from the beginning of the text given.
    void openOver(QWidget* window, const QString& html);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* text_;
    QPushButton* print_ = nullptr;
};

}  // namespace lumenar::ui
