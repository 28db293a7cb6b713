// The export catalog, built from the export list.
#include "interface/catalog.h"

#include <cstring>

#include "aquaprop.h"
#include "interface/export_list.h"

namespace aquaprop::interface {
namespace {

// StmVer takes no arguments, so this adapter gives it the fn1 signature and ignores both
// parameters.
double AQ_CALL Version1(double, int32_t) { return StmVer(); }

// Exactly one of fn2 and fn1 is set, so callers must choose by inputs before calling; StmVer, with
// inputs 0, goes through fn1.
#define AQ_ENTRY_2(name, row, doc) {#name, 2, &::name, nullptr, row::kA, row::kB, row::kOut, doc},
// Slot b just repeats kA here, since inputs is 1.
#define AQ_ENTRY_1(name, row, doc) {#name, 1, nullptr, &::name, row::kA, row::kA, row::kOut, doc},
constexpr CatalogEntry kCatalog[] = {
    AQ_EXPORTS_2(AQ_ENTRY_2)
        AQ_EXPORTS_1(AQ_ENTRY_1){"StmVer", 0, nullptr, &Version1, Quantity::Dimensionless, Quantity::Dimensionless,
                                 Quantity::Dimensionless, "library version (integer part 4)"},
};
#undef AQ_ENTRY_2
#undef AQ_ENTRY_1

}  // namespace

// count is written unconditionally and must not be null; the returned table is static.
const CatalogEntry* Catalog(std::size_t* count) {
  *count = sizeof(kCatalog) / sizeof(kCatalog[0]);
  return kCatalog;
}

const CatalogEntry* FindExport(const char* name) {
  // Linear, case-sensitive search; name must not be null, as strcmp reads it.
  for (const CatalogEntry& e : kCatalog) {
    if (std::strcmp(e.name, name) == 0) return &e;
  }
  return nullptr;
}

}  // namespace aquaprop::interface
