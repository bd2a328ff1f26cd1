/*
 * Turns version strings into comparable numbers, builds the version-service request for a
 * converter type and judges its reply. VersionService::check sends the GET through
 * platform::httpGet, with the requests parented to m_requests. Its callback reads the body as
 * Latin-1, checks its form and compares it with the type's own compared version. The download
 * helpers build the page URL and an HTML link from the site root and the type's anchor.
 */
#include "app/VersionCheck.h"

#include "app/ConverterType.h"
#include "app/MakerSite.h"
#include "platform/IntText.h"

#include <algorithm>

namespace app {
namespace {

QString siteRoot(const QUrl &site)
{
    // Keeps scheme, user, host and port; the path is added back below, fully encoded and with
    // trailing slashes removed, so a site whose path is "/base/" ends in "/base".
    QString root =
        site.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    QString path = site.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    return root + path;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

int Conv_Version(const QString &Ver_str)
{
    const qsizetype blank = Ver_str.indexOf(u' ');
    // For "VER. 2.310" the text after the first blank is "2.310". The character at index 1 is
    // skipped, never checked.
    const QString t = platform::trimBlanks(blank < 0 ? Ver_str : Ver_str.mid(blank + 1));
    if (t.size() < 5)
        return -1;
    const QChar digits[] = {t.at(0), t.at(2), t.at(3), t.at(4)};
    int version = 0;
    for (const QChar c : digits) {
        if (!isDigit(c))
            return -1;
        // For "2.310" the digits 2, 3, 1, 0 give 2310. Four digits keep the result between 0 and
        // 9999.
        version = version * 10 + (c.unicode() - u'0');
    }
    return version;
}

QByteArray versionRequestTarget(int type)
{
    return "/home/download/GetversionSW.asp?nomesw=" + QUrl::toPercentEncoding(converterInfo(type).versionCheckCode);
}

bool replyAnnouncesNewerVersion(const QString &reply, int type)
{
    // Only a whole "VER. d.ddd" counts: a body cut short or a version with
    // more behind it is no answer of the service.
    const QString upper = platform::trimBlanks(reply).toUpper();
    const auto isReply = [&upper] {
        // After trimming and uppercasing, length 10 and the fixed positions accept exactly "VER.
        // d.ddd", so a lowercase "ver. 2.310" also counts.
        if (upper.size() != 10 || !upper.startsWith(QLatin1String("VER. ")) || upper[6] != u'.')
            return false;
        for (const qsizetype i : {5, 7, 8, 9})
            if (!isDigit(upper[i]))
                return false;
        return true;
    };
    // "VER. 0.000" means no version is known, so it never counts as newer.
    if (!isReply() || upper == QLatin1String("VER. 0.000"))
        return false;
    const int own = Conv_Version(converterInfo(type).versionCompared);
    const int server = Conv_Version(upper);
    // Strictly greater, so an equal version is not newer; an unreadable own version makes every
    // reply count as not newer.
    return own != -1 && server != -1 && server > own;
}

VersionService::VersionService(int type) : m_type(type), m_site(makerSite()) {}

VersionService::~VersionService() = default;

void VersionService::setService(const QUrl &site, const platform::HttpGetOptions &options)
{
    m_site = site;
    m_options = options;
}

void VersionService::check(Answer answer)
{
    // type is captured by value, so the callback reads no member of the service.
    const int type = m_type;
    platform::httpGet(m_site, versionRequestTarget(type), m_options, &m_requests,
                      [type, answer = std::move(answer)](const platform::HttpGetResult &result) {
                          // A failed request leaves the reply empty, and so does a body
                          // cut at the cap: what came of it is no whole answer.
                          const bool whole = result.succeeded() && !result.truncated;
                          // Latin-1 makes each byte one character, so the length test in
                          // replyAnnouncesNewerVersion counts bytes.
                          const QString reply = whole ? QString::fromLatin1(result.body) : QString();
                          if (answer)
                              answer(replyAnnouncesNewerVersion(reply, type));
                      });
}

QString downloadPageUrl(int type, const QUrl &site)
{
    // The site's own path stays in front, so a service under a sub-path keeps it.
    return siteRoot(site) + QStringLiteral("/Home/download/download.asp#") + converterInfo(type).downloadAnchor;
}

QString downloadLinkHtml(int type, const QUrl &site, const QString &text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(downloadPageUrl(type, site).toHtmlEscaped(), text.toHtmlEscaped());
}

} // namespace app
