// The exports as data: name, arity, function, quantities and description, in the order of the
// export list. Used by the command-line tool, the batch evaluation and the tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "aquaprop.h"
#include "interface/units.h"

namespace aquaprop::interface {

struct CatalogEntry {
  const char* name;
  int inputs;  // 0 (StmVer), 1 or 2
  double(AQ_CALL* fn2)(double, double, int32_t);
  double(AQ_CALL* fn1)(double, int32_t);
  Quantity a;
  Quantity b;
  Quantity out;
  const char* description;
};

// Every export, StmVer last.
const CatalogEntry* Catalog(std::size_t* count);
// The entry of an export by name, or nullptr.
const CatalogEntry* FindExport(const char* name);

}  // namespace aquaprop::interface
