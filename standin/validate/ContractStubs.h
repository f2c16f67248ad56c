#pragma once

// The stubs that stand in a watched module's import entries for the contract's functions:
// each records the call, then jumps on to the function it stands for. Used by ContractWatch.

// Makes the memory the stubs are written into; false when there is none.
bool PrepareContractStubs();
// The stub for the function at its real address, made on first use; null when no more fit.
// One fetched through GetProcAddress gets a stub of its own, so that its calls say so.
void* ContractStub(int function, void* real, bool fetched);
