#include "game/services/user.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace game {

User::User(std::string username, const std::int32_t watchedAdCount, const std::int32_t gameTime,
           std::string date)
    : username(std::move(username)),
      watchedAdCount(watchedAdCount),
      gameTime(gameTime),
      date(std::move(date)) {}

std::string User::ToJson() const {
    nlohmann::ordered_json record;
    record["username"] = username;
    record["watchedAdCount"] = watchedAdCount;
    record["gameTime"] = gameTime;
    record["date"] = date;
    // A name typed with broken UTF-8 is sent with replacement characters, never refused.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
