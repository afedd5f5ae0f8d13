#pragma once

class TItemRegistry;

// Registers every kind of this program (one call per kind unit).
void RegisterAllItemClasses(TItemRegistry& registry);
// The registry with every kind of this program, filled on first use.
const TItemRegistry& StandardRegistry();
