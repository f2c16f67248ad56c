// Force-included before every source of our Microsoft-ABI builds. clang treats these eight
// interlocked functions as its own builtins, and Wine's winnt.h would define them inline
// again; under other names its definitions do no harm.
#pragma once

#define _InterlockedAnd64 WineHeader_InterlockedAnd64
#define _InterlockedCompareExchangePointer WineHeader_InterlockedCompareExchangePointer
#define _InterlockedExchangeAdd64 WineHeader_InterlockedExchangeAdd64
#define _InterlockedExchangePointer WineHeader_InterlockedExchangePointer
#define _InterlockedIncrement64 WineHeader_InterlockedIncrement64
#define _InterlockedDecrement64 WineHeader_InterlockedDecrement64
#define _InterlockedOr64 WineHeader_InterlockedOr64
#define _InterlockedXor64 WineHeader_InterlockedXor64
