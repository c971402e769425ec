#pragma once

// The interface's menus, dialogs and lists are drawn in a proportional sans. On a minimal
// system fontconfig's default may resolve to a monospace face; then the application font
// names a sans the package depends on. The charts pick their own faces and are not touched.
namespace app {

void UseSansInterfaceFont();

}  // namespace app
