#include "report/xlsx_library.h"

#include "core/platform.h"

namespace ruven::workbook {

namespace {

// The library as the system's loader finds it, by the name it was built
// against ("libxlsxwriter.so.4").
constexpr const char* kLibraryName = RUVEN_XLSXWRITER_LIBRARY;

struct Loaded {
  Library functions;
  std::string why;  // empty once every function is found
};

Loaded load() {
  Loaded loaded;
  void* handle = platform::load_library(kLibraryName, loaded.why);
  if (handle == nullptr) return loaded;
#define RUVEN_XLSX_FIND(name)                                                                       \
  loaded.functions.name = reinterpret_cast<decltype(&::name)>(platform::library_function(handle, #name)); \
  if (loaded.functions.name == nullptr && loaded.why.empty()) loaded.why = std::string(kLibraryName) + " has no " #name;
  RUVEN_XLSX_FUNCTIONS(RUVEN_XLSX_FIND)
#undef RUVEN_XLSX_FIND
  return loaded;
}

}  // namespace

const Library* library(std::string& why) {
  static const Loaded loaded = load();
  why = loaded.why;
  return loaded.why.empty() ? &loaded.functions : nullptr;
}

}  // namespace ruven::workbook
