// Progress of a run over many windows, for a caller that shows it (qlconvert on a terminal).
#pragma once

#include <functional>
#include <string_view>

namespace qlconvert {

// Called with what is being done ("reading Unit1.lng"), the windows done and their total.
using TProgressHook = std::function<void(std::string_view what, int done, int total)>;

// Installs hook (empty: none) for the readers and writers of this library.
void SetProgressHook(TProgressHook hook);
// Reports to the installed hook, if any.
void ReportProgress(std::string_view what, int done, int total);

}  // namespace qlconvert
