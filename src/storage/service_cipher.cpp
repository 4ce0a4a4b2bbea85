/*
 * Enciphers a service address by mixing each byte with a position-dependent key byte and writing
 * the result as two uppercase hexadecimal digits, and deciphers such text back. The default
 * records and statistics addresses are the deciphered built-in base plus a fixed path.
 */
#include "storage/service_cipher.h"

namespace meldora {
namespace {

constexpr std::string_view kKey = "Meldora-62";

unsigned char KeyByte(std::size_t i) {
  // Adding 7 * i (wrapping at 256) to the repeating key character makes equal plain bytes at
  // different positions encipher differently.
  return static_cast<unsigned char>(kKey[i % kKey.size()] + 7 * i);
}

int HexValue(char c) {
  // Only uppercase digits are accepted, matching what EncipherServiceAddress writes.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string EncipherServiceAddress(std::string_view plain) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(plain.size() * 2);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(plain[i]) ^ KeyByte(i);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::optional<std::string> DecipherServiceAddress(std::string_view cipher) {
  if (cipher.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(cipher.size() / 2);
  for (std::size_t i = 0; i < cipher.size(); i += 2) {
    int hi = HexValue(cipher[i]), lo = HexValue(cipher[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Output byte i / 2 was enciphered with key byte i / 2, so mixing it with the same key byte
    // restores it.
    out += static_cast<char>((hi << 4 | lo) ^ KeyByte(i / 2));
  }
  return out;
}

std::string BuiltInServicesBase() {
  // A malformed cipher gives an empty base, so the defaults become the bare paths.
  return DecipherServiceAddress(kBuiltInServicesBaseCipher).value_or("");
}

std::string DefaultWorldRecordsService() {
  return BuiltInServicesBase() + "records";
}

std::string DefaultWorldService() {
  return BuiltInServicesBase() + "stats";
}

}  // namespace meldora
