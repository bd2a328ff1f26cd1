// The bytes each clipboard format holds for the string tree, and the
// rendering the data object asks for: the base tree's first, then the text
// renderings.
#include "controls/base/HtmlClipboard.h"
#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/widget/LazyStringTreeWidget.h"
#include "controls/vtree/widget/TreeExport.h"
#include "platform/FailureLog.h"

namespace vtree {

namespace {

QByteArray withNul(QByteArray bytes) { return bytes.append('\0'); }

// What a format's clipboard bytes are under its MIME type here: without the
// terminator, text as UTF-8, HTML as the document the header points to.
QByteArray mimePayload(std::uint32_t format, QByteArray bytes)
{
    const TClipboardFormatListEntry *html = TClipboardFormatList::FindFormat(QLatin1String(CFSTR_HTML));
    if (format == CF_UNICODETEXT) {
        bytes.chop(2);
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2).toUtf8();
    }
    bytes.chop(1);
    if (html && format == html->FormatEtc.Format)
        return controls::htmlClipboardDocument(bytes).value_or(QByteArray());
    return bytes;
}

} // namespace

QByteArray TLazyStringTreeWidget::ContentToClipboard(std::uint32_t Format, TLSTTextSourceType Source)
{
    RegisterTreeClipboardFormats();
    // The plain text and the CSV are in the system's 8-bit code page, which
    // here is UTF-8, the locale's encoding on the desktops this runs on.
    if (Format == CF_TEXT)
        return withNul(ContentToText(Source, QStringLiteral("\t")).toUtf8());
    if (Format == CF_UNICODETEXT) {
        const QString text = ContentToText(Source, QStringLiteral("\t"));
        QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), (text.size() + 1) * 2);
        return bytes;
    }
    const QString name = FormatName(Format);
    if (name.compare(QLatin1String(CFSTR_CSV), Qt::CaseInsensitive) == 0)
        return withNul(ContentToText(Source, localeListSeparator()).toUtf8());
    if (name.compare(QLatin1String(CFSTR_RTF), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String(CFSTR_RTFNOOBJS), Qt::CaseInsensitive) == 0)
        return withNul(ContentToRTF(Source));
    if (name.compare(QLatin1String(CFSTR_HTML), Qt::CaseInsensitive) == 0)
        return withNul(controls::BuildHtmlClipboardText(ContentToHTML(Source)));
    return {};
}

HRESULT TLazyStringTreeWidget::RenderOLEData(const QString &MimeType, QByteArray &Medium, bool ForClipboard)
{
    const HRESULT result = TBaseLazyTreeWidget::RenderOLEData(MimeType, Medium, ForClipboard);
    if (result == S_OK)
        return result;
    const TClipboardFormatListEntry *entry = TClipboardFormatList::FindMimeType(MimeType);
    if (!entry)
        return result;
    try {
        const std::uint32_t format = entry->FormatEtc.Format;
        const QByteArray bytes = ContentToClipboard(format, ForClipboard ? TLSTTextSourceType::tstCutCopySet
                                                                         : TLSTTextSourceType::tstSelected);
        if (bytes.isEmpty())
            return result;
        Medium = mimePayload(format, bytes);
        return S_OK;
    } catch (const std::exception &) {
        platform::logCaughtFailure("a tree's clipboard content");
        Medium.clear();
        return E_FAIL;
    }
}

} // namespace vtree
