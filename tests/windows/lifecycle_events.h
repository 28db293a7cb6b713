// Events of the lifecycle variant of the DLL (lifecycle_trace.cpp), as lifecycle_test.cpp
// receives them.
#pragma once

namespace aqwin {

enum class LifecycleEvent : int {
  kBuilt97 = 1,        // the CSteam97 engine is complete (its virtual-table pointer is set)
  kBuiltTransport,     // the CTransport engine
  kBuilt67,            // the CSteam67 engine
  kDestroy97,          // ~CSteam97 entered
  kDestroyTransport,   // ~CTransport entered
  kDestroy67,          // ~CSteam67 entered
  kDllMain,            // DllMain entered
  kAllAtFirstLook,     // all engines were complete when the DLL's first function ran
  kDeclarationOrder,   // the engines lie in memory in the order CSteam97, CTransport, CSteam67
  kNotFresh,           // an engine held a non-zero byte when it was first seen complete
  kMissingSteam67,     // aquaprop::Engines has no member steam67
  kFreeLibrary = 100,  // (test program) FreeLibrary is about to be called
};

}  // namespace aqwin
