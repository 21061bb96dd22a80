#pragma once

// The rep-max percentage table: entry r (1..20) is the fraction of the one-repetition
// maximum that can be lifted for r repetitions.

constexpr int kMaxTableReps = 20;

// Fills the table (program start); later calls change nothing.
void BuildRepMaxTable();
// The table entry for r repetitions; -1 outside 1..20. Builds the table when needed.
double RepMaxFraction(int r);
// The same fraction computed directly from its formula (for r >= 1).
double RepMaxFormula(int r);
