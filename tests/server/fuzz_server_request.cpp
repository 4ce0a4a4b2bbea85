// Fuzzes the club server's request handling: the first byte picks a service (or the photo upload),
// the rest is the form body. Requests come from two addresses so that logged-in paths are reached.
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "club.h"
#include "form.h"

using meldora::server::Club;
using meldora::server::ClubOptions;
using meldora::server::Service;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<Club> club = [] {
    ClubOptions options;
    options.hashOps = crypto_pwhash_OPSLIMIT_MIN;
    options.hashMemory = crypto_pwhash_MEMLIMIT_MIN;
    auto c = Club::Open(options, nullptr);
    const char* members[] = {"Alice", "Bob"};
    for (const char* nick : members) {
      c->Handle(Service::Account,
                std::string("nick=") + nick +
                    "&pw=secret1&city=Omsk&country1=Russia&country2=1-001&sex=M&email=a@b.c&"
                    "dater=1.1.2026&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0",
                "127.0.0.1");
      c->Credit(nick, 1000, nullptr);
    }
    return c;
  }();
  if (size == 0) return 0;
  std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string address = (data[0] & 0x80) ? "127.0.0.1" : "192.0.2.1";
  int64_t before = club->TotalBalance();
  switch (data[0] % 5) {
    case 0:
      club->Handle(Service::Account, body, address);
      break;
    case 1:
      club->Handle(Service::Records, body, address);
      break;
    case 2:
      club->Handle(Service::Stats, body, address);
      break;
    case 3:
      club->Handle(Service::Tour, body, address);
      break;
    default: {
      auto form = meldora::server::Form::Parse(body);
      meldora::server::ReadJpegSize(body);
      club->UploadPhoto("Alice", form && form->Find("pw") ? *form->Find("pw") : "", body, address);
    }
  }
  // Only a reward the server computed may raise the sum of the balances, and never by more than 25.
  int64_t after = club->TotalBalance();
  if (after < before || after > before + 25) __builtin_trap();
  return 0;
}
