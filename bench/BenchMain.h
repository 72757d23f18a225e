#pragma once
// Benchmarks that must stay within a multiple of a baseline register the pair here; the run
// prints each ratio and fails when one is over its limit.

bool RegisterRatio(const char* measured, const char* baseline, double limit);
