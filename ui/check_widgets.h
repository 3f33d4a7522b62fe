#pragma once
// The widgets of the kinds the knowledge check adds, each as its kind is built for every control
// of that kind (check_widgets.cpp).
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace lumenar::ui {

QSpinBox* makeVariantField(QWidget* parent);   // a number field of the variants, taken when confirmed
QPlainTextEdit* makeTextPanel(QWidget* parent);  // read-only text that the keyboard scrolls
QListWidget* makeChoiceList(QWidget* parent);    // texts that wrap, one of them picked

}  // namespace lumenar::ui
