#pragma once
// Ctrl-C for brevik-cli: SIGINT only raises a flag, which the run's break check turns into
// EForceBreak("中断しました") at the next row, so the run ends through its normal clean-up.

// Installs the SIGINT handler (without SA_RESTART; file reads are not affected).
void InstallInterruptHandler();
bool InterruptRequested();
void ClearInterrupt();
// The break check of a run: raises EForceBreak with the break text once SIGINT has arrived.
void CheckInterrupt();
