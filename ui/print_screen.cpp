#include "ui/print_screen.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>
#include <QWidget>

#include "ui/html_panel.h"
#include "ui/trainer_window.h"
#include "view/guide.h"
#include "view/result_sheet.h"

namespace lumenar::ui {

void printWindow(QWidget* window, QPrinter& printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    const QSize size = window->size();
    const double scale = std::min(double(page.width()) / size.width(), double(page.height()) / size.height());
    painter.translate(page.x() + (page.width() - size.width() * scale) / 2, page.y());
    painter.scale(scale, scale);
    // Painted anew at the printer's resolution, not copied from the screen's pixels.
    window->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

void printHtml(const QString& html, const QString& style, QPrinter& printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
    // Laid out on the printer's own page, without margins of the document's: the pages are the
    // core's, each begun by its page break, and Qt adds no margins and no page numbers of its own.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&printer);
    document.setDocumentMargin(0);
    document.setDefaultStyleSheet(style);
    document.setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
    document.setHtml(html);
    document.print(&printer);
}

void TrainerWindow::printSheet(QPrinter& printer) const
{
    printHtml(QString::fromStdString(printedSheetHtml(state(), session_.roundTimes())), QString::fromUtf8(resultSheetStyle().data(), qsizetype(resultSheetStyle().size())), printer);
}

QString TrainerWindow::sheetFileSuggested() const
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QString::fromStdString(resultSheetFileName(state(), session_.roundTimes())));
}

// Ctrl+P: the window as the student sees it, to a printer or a PDF file, by the usual dialog.
void TrainerWindow::printWindowByDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printWindow(this, printer);
}

// The result sheet's panel's print button, by the same dialog over the panel.
void TrainerWindow::printSheetByDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    // Each student's sheet under a name of its own, in the documents folder, should it go to a file.
    printer.setOutputFileName(sheetFileSuggested());
    QPrintDialog dialog(&printer, sheet_.panel);
    if (dialog.exec() == QDialog::Accepted)
        printSheet(printer);
}

}  // namespace lumenar::ui
