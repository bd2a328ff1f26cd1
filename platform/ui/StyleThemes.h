#pragma once
// The theme library answered by the application's style: a theme class's
// part in a state is drawn with the style's element for it
// (ThemeElements.h), in the colours of the window's state, so that the
// controls' themed looks follow the style and its palette. Windows reach
// it through the theme service (platform/ThemeService.h).
#include "platform/ThemeLibrary.h"

namespace platform {

// Makes these services the installed theme library and has every window
// hear of a theme change. Every program that links this layer has them
// installed as its application object is made; a test that installed a
// library of its own puts them back with this.
void installStyleThemes();

// Themes are on unless a program or a test switches them off, the one
// explicit act; while off, the library reports no theme active, no theme
// opens and the controls draw their classic looks. A switch is a theme
// change for every window.
void setThemesEnabled(bool enabled);
bool themesEnabled();

// The style's entry points, as installStyleThemes installs them.
TThemeEntryPoints styleThemeEntryPoints();

} // namespace platform
