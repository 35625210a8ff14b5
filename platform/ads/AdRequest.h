// What every ad load carries: the child-directed flag and extra key-value parameters, built
// the way ad networks' request builders are. Plain values.
#pragma once

#include <map>
#include <string>

namespace vexlo::platform::ads {

struct AdRequest {
    bool tagForChildDirectedTreatment = false;
    std::map<std::string, std::string> extras;
};

class AdRequestBuilder {
  public:
    AdRequestBuilder& TagForChildDirectedTreatment(bool tag) {
        request_.tagForChildDirectedTreatment = tag;
        return *this;
    }
    AdRequestBuilder& AddExtra(std::string key, std::string value) {
        request_.extras[std::move(key)] = std::move(value);
        return *this;
    }
    AdRequest Build() const { return request_; }

  private:
    AdRequest request_;
};

}  // namespace vexlo::platform::ads
