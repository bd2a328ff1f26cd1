// A PDF printed to a file on a disk that refuses it (a file that cannot
// grow, a folder that cannot be written): the print raises, at its end or
// at its beginning, and the file already there is whole.
#include "platform/print/PagedDevicePrinter.h"
#include "support/RefusedSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(PdfSaveRefusals, APrintedDocumentRaisesAndKeepsTheOldFile)
{
    const testsupport::RefusedSave save{
        "TPdfPrinter",
        [](const QString &f) { testsupport::writeFile(f + QStringLiteral("/out.pdf"), "%PDF the old document"); },
        [](const QString &f) {
            platform::TPdfPrinter printer(f + QStringLiteral("/out.pdf"));
            return testsupport::raised([&] {
                printer.BeginDoc();
                for (int page = 0; page < 3; ++page) {
                    printer.Canvas().TextOut(10, 10, QStringLiteral("a page of the document"));
                    printer.NewPage();
                }
                printer.EndDoc();
            });
        }};
    testsupport::checkRefusedSave(save);
}

} // namespace
