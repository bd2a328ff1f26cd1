/*
 * Keeps the find bar's look in one private block and sends every setter through one template that
 * decides whether OnChange fires. The constructor either leaves the captions and hints empty or
 * fills them with English texts. Assign copies another footer by plain assignment, so it goes
 * round the setters and raises nothing.
 */
#include "controls/base/SearchFooter.h"

namespace controls {

TSearchFooter::TSearchFooter(bool englishTexts)
{
    // Without English texts the eight captions and hints keep QString's empty default.
    if (!englishTexts)
        return;
    m_look.findNextCaption = QStringLiteral("Find &next");
    m_look.findPrevCaption = QStringLiteral("Find &previous");
    m_look.highLightCaption = QStringLiteral("Highlight");
    m_look.matchCaseCaption = QStringLiteral("Match case");
    m_look.hintClose = QStringLiteral("Close");
    m_look.hintFindNext = QStringLiteral("Find next occurrence");
    m_look.hintFindPrev = QStringLiteral("Find previous occurrence");
    m_look.hintHighlight = QStringLiteral("Highlight occurrences");
}

template <class T>
void TSearchFooter::store(T &field, const T &value, bool onlyWhenChanged)
{
    // storeChanged comes first, so it runs on every write; if !onlyWhenChanged were tested first,
    // the || would skip it whenever the event is forced. For example, setShowClose fires on every
    // call, while setVisible fires only when storeChanged reports a change.
    if (storeChanged(field, value) || !onlyWhenChanged)
        fire(OnChange, this);
}

void TSearchFooter::setColor(platform::TColor value) { store(m_look.color, value, false); }
void TSearchFooter::setColorTo(platform::TColor value) { store(m_look.colorTo, value, false); }
void TSearchFooter::setFont(const QFont &value) { store(m_look.font, value, false); }
void TSearchFooter::setFindNextCaption(const QString &value) { store(m_look.findNextCaption, value, false); }
void TSearchFooter::setFindPrevCaption(const QString &value) { store(m_look.findPrevCaption, value, false); }
void TSearchFooter::setHighLightCaption(const QString &value) { store(m_look.highLightCaption, value, false); }
void TSearchFooter::setMatchCaseCaption(const QString &value) { store(m_look.matchCaseCaption, value, false); }
void TSearchFooter::setHintClose(const QString &value) { store(m_look.hintClose, value, false); }
void TSearchFooter::setHintFindNext(const QString &value) { store(m_look.hintFindNext, value, false); }
void TSearchFooter::setHintFindPrev(const QString &value) { store(m_look.hintFindPrev, value, false); }
void TSearchFooter::setHintHighlight(const QString &value) { store(m_look.hintHighlight, value, false); }
void TSearchFooter::setShowClose(bool value) { store(m_look.showClose, value, false); }
void TSearchFooter::setShowFindNext(bool value) { store(m_look.showFindNext, value, true); }
void TSearchFooter::setShowFindPrev(bool value) { store(m_look.showFindPrev, value, true); }
void TSearchFooter::setShowHighLight(bool value) { store(m_look.showHighLight, value, true); }
void TSearchFooter::setShowMatchCase(bool value) { store(m_look.showMatchCase, value, true); }
void TSearchFooter::setVisible(bool value) { store(m_look.visible, value, true); }
// AutoThemeAdapt fires on every write, like the colours and texts.
void TSearchFooter::setAutoThemeAdapt(bool value) { store(m_look.autoThemeAdapt, value, false); }

void TSearchFooter::Assign(const TSearchFooter &source)
{
    // AutoSearch, SearchFixedCells and AutoThemeAdapt stay this footer's own.
    const bool autoSearch = AutoSearch;
    const bool searchFixedCells = SearchFixedCells;
    const bool autoThemeAdapt = m_look.autoThemeAdapt;
    // Only the options base is copied here, so LastSearch and OnChange stay this footer's own.
    static_cast<TSearchFooterOptions &>(*this) = source;
    m_look = source.m_look;
    AutoSearch = autoSearch;
    SearchFixedCells = searchFixedCells;
    // autoThemeAdapt lives in the look block, so it can only be put back after the whole block has
    // been copied.
    m_look.autoThemeAdapt = autoThemeAdapt;
}

} // namespace controls
