/*
 * Declares the benchmark of the show import and of judging steps, which the table benchmark runs
 * last.
 */
#pragma once

void runImportBench(int entries, int classes);
