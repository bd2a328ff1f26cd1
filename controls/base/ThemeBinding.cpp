/*
 * Keeps a bound flag per theme binding and checks, on each query, that the library installed at
 * that moment offers the entry points the binding declared. ExXPVS and ATXPVS each hold one
 * function-local static binding, bound on the first call and unbound by its destructor at exit.
 */
#include "controls/base/ThemeBinding.h"

namespace controls {
namespace {

bool hasEveryUse(const TThemeEntryPoints &api, unsigned uses)
{
    // Uses that a binding did not declare are not checked, so ATXPVS loads without
    // GetCurrentThemeName.
    return (!(uses & TThemeBinding::UsesOpenClose) || (api.OpenThemeData && api.CloseThemeData))
           && (!(uses & TThemeBinding::UsesDrawBackground) || api.DrawThemeBackground)
           && (!(uses & TThemeBinding::UsesIsThemeActive) || api.IsThemeActive)
           && (!(uses & TThemeBinding::UsesThemeName) || api.GetCurrentThemeName);
}

TThemeBinding &boundAtStart(TThemeBinding &binding)
{
    // Returning the same binding lets it initialise a static reference, so this runs once, on the
    // first call.
    binding.BindThemeApi();
    return binding;
}

} // namespace

TThemeBinding::TThemeBinding(QString unitName, unsigned uses) : m_unitName(std::move(unitName)), m_uses(uses) {}

TThemeBinding::~TThemeBinding() { UnbindThemeApi(); }

void TThemeBinding::BindThemeApi() { m_bound = true; }

void TThemeBinding::UnbindThemeApi() { m_bound = false; }

bool TThemeBinding::Loaded() const
{
    if (!m_bound)
        return false;
    // The library is fetched afresh on each call, so one installed after binding is seen; the
    // shared pointer keeps it alive during the check.
    const std::shared_ptr<const TThemeEntryPoints> library = platform::installedThemeLibrary();
    return library && hasEveryUse(*library, m_uses);
}

bool TThemeBinding::IsThemeActive() const { return Loaded() && platform::IsThemeActive(); }

// The start-up binding of each user: the first call binds, and the
// binding's destructor unbinds when the program ends.
TThemeBinding &ExXPVS()
{
    static TThemeBinding binding(QStringLiteral("ExXPVS"),
                                 TThemeBinding::UsesOpenClose | TThemeBinding::UsesDrawBackground
                                     | TThemeBinding::UsesIsThemeActive | TThemeBinding::UsesThemeName);
    static TThemeBinding &bound = boundAtStart(binding);
    return bound;
}

TThemeBinding &ATXPVS()
{
    static TThemeBinding binding(QStringLiteral("ATXPVS"), TThemeBinding::UsesOpenClose
                                                               | TThemeBinding::UsesDrawBackground
                                                               | TThemeBinding::UsesIsThemeActive);
    static TThemeBinding &bound = boundAtStart(binding);
    return bound;
}

} // namespace controls
