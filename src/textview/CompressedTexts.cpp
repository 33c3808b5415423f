/*
 * Builds the German messages for a text that is shown only in part, each around a subject phrase
 * the caller supplies.
 */
#include "textview/CompressedTexts.h"

namespace textview {

std::string DamagedText(const std::string& subject) {
  return "Die Daten " + subject + " sind beschädigt: gezeigt wird der Text bis zur beschädigten Stelle.";
}

std::string CappedText(const std::string& subject, std::uint64_t cap) {
  // The shift rounds down to whole units of 1,048,576 bytes: a cap of 1,500,000 reads as 1 MB.
  return "Nur die ersten " + std::to_string(cap >> 20) + " MB " + subject +
         " werden gezeigt (Grenze: VELUTIX_SPOOL_MB).";
}

}  // namespace textview
