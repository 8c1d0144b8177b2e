#include "figure/cairo/CairoLibrary.h"

#include <dlfcn.h>

namespace kov {

namespace {

// The library's name as its ABI has been for all of cairo's 1.x.
constexpr const char* kCairoLibrary = "libcairo.so.2";

struct Loaded {
  CairoLibrary functions;
  std::string problem;  // empty: loaded
};

Loaded Load() {
  Loaded loaded;
  void* library = ::dlopen(kCairoLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = ::dlerror();
    loaded.problem = std::string("cannot load ") + kCairoLibrary + (error != nullptr ? std::string(": ") + error : "");
    return loaded;
  }
  // Kept loaded for the rest of the run: figures may be drawn again.
#define KOVGRAPH_CAIRO_RESOLVE(name)                                                    \
  loaded.functions.name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name)); \
  if (loaded.functions.name == nullptr) {                                               \
    loaded.problem = std::string(kCairoLibrary) + " has no " #name;                     \
    return loaded;                                                                      \
  }
  KOVGRAPH_CAIRO_FUNCTIONS(KOVGRAPH_CAIRO_RESOLVE)
#undef KOVGRAPH_CAIRO_RESOLVE
  return loaded;
}

}  // namespace

const CairoLibrary* LoadCairo(std::string& why) {
  static const Loaded loaded = Load();
  if (!loaded.problem.empty()) {
    why = loaded.problem;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace kov
