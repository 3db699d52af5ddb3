/*
 * Answers each memory query by reading /proc/self/status afresh, finding one named field and
 * turning its kB figure into MiB.
 */
#include "memory.h"

#include <fstream>
#include <string>

namespace probe {
namespace {

double status_field_mib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == field) {
      double kib = 0;
      status >> kib;
      return kib / 1024.0;
    }
    // Drops the rest of the line so that the next word read is a field name again; `key` is only
    // scratch space here.
    std::getline(status, key);
  }
  return 0;
}

}  // namespace

double resident_mib() { return status_field_mib("VmRSS:"); }
double peak_resident_mib() { return status_field_mib("VmHWM:"); }
double private_resident_mib() { return status_field_mib("RssAnon:"); }

}  // namespace probe
