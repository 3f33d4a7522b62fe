#pragma once
// Printing: the window as the student sees it (the scheme and the controls with their selections
// and check marks) fitted to one landscape A4 sheet, and the round's result sheet. The window's
// own ways to print, by the usual dialog, are defined in print_screen.cpp as well.
class QPrinter;
class QString;
class QWidget;

namespace lumenar::ui {

// Sets the printer to A4 landscape and paints the window onto it, as large as fits, centred.
void printWindow(QWidget* window, QPrinter& printer);

// Sets the printer to A4 portrait and prints the HTML text (the result sheet) with its style sheet
// on it, on the pages its page breaks begin.
void printHtml(const QString& html, const QString& style, QPrinter& printer);

}  // namespace lumenar::ui
