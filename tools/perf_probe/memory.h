#pragma once

namespace probe {

/// Resident memory of this process now, and its peak so far, in MiB (0 where
/// the system does not say).
double resident_mib();
double peak_resident_mib();

}  // namespace probe
