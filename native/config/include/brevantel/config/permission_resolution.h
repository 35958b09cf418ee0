#pragma once

// How the pages' permission set is made: each grant of the window "main"
// names a permission or a set of a manifest, and resolving it walks sets down
// to permissions whose commands and scopes become entries of the set.

#include <span>
#include <string_view>

#include "brevantel/config/permission_set.h"
#include "brevantel/config/service_manifest.h"

namespace brevantel::config {

// The grants of the window "main", as qualified references "key:identifier".
// To change what the pages may call, edit this list (see docs/native-shell.md).
std::span<const std::string_view> main_window_grants();

// Resolves `grants` against `manifests`. Every resulting entry is local, for
// windows matching `window_pattern`, with no web-view pattern. A permission
// carrying only a scope adds it to its service's global scope. An unknown
// reference or an uncompilable pattern is a fatal build error.
PermissionSet resolve_permission_set(const ServiceManifests& manifests,
                                     std::span<const std::string_view> grants,
                                     std::string_view window_pattern);

}  // namespace brevantel::config
