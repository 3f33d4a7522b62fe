#pragma once
// The window printed as the student sees it: the scheme and the controls with their selections and
// check marks, fitted to one landscape A4 sheet.
class QPrinter;
class QWidget;

namespace lumenar::ui {

// Sets the printer to A4 landscape and paints the window onto it, as large as fits, centred.
void printWindow(QWidget* window, QPrinter& printer);

}  // namespace lumenar::ui
