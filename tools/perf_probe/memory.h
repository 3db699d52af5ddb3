#pragma once

namespace probe {

/// Resident memory of this process now, and its peak so far, in MiB (0 where
/// the system does not say).
double resident_mib();
double peak_resident_mib();
/// The part of the resident memory that is the process's own (heap, stacks,
/// pictures, sound): without the pages of shared libraries and files, such as
/// a software GL driver's code.
double private_resident_mib();

}  // namespace probe
