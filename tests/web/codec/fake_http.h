#pragma once
// An HttpClient that answers from a function and remembers every request.
#include <functional>
#include <string>
#include <vector>

#include "web/http_client.h"

namespace meldora {

class FakeHttp final : public HttpClient {
 public:
  // Answers a request: the reply body, or nothing for a failed request.
  std::function<std::optional<std::string>(const HttpRequest&)> Answer;
  std::vector<HttpRequest> Requests;

  HttpResponse Perform(const HttpRequest& r) override {
    Requests.push_back(r);
    std::optional<std::string> body = Answer ? Answer(r) : std::nullopt;
    if (!body) return {HttpError::Connect, 0, {}};
    return {HttpError::None, 200, *body};
  }
};

}  // namespace meldora
