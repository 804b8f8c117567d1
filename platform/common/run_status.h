// run_status.h - how a run ends when the layer itself failed.
//
// A run whose input script or outputs failed (the script cannot be read, a
// snapshot, recording or the journal cannot be written, a picture name is
// refused) must not report success: each failure is told on stderr when it
// happens, and at the end of the process the exit status becomes
// kExitRunFailed, whatever the program's own.  A program that does not end by
// itself once the script has closed its windows is ended by the layer with
// kExitNotEnded.  The numbers are listed in platform/README.md.
#pragma once

namespace layer {

constexpr int kExitRunFailed = 120;
constexpr int kExitNotEnded = 121;

// Arranges for the failure status to be applied at exit.  Called by the first
// parts of the layer to start (the host, the journal), so that it runs after
// every later end-of-run handler (a recording is finished first).
void run_status_begin();

// Tells stderr "layer: <message>" and marks the run as failed.
void run_failed(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Marks the run as failed without a message (the caller has told why).
void mark_run_failed();

bool run_has_failed();

}  // namespace layer
