// User: the statistics record of one device, sent once at sign-up. Its JSON keeps the
// fields in this order: "username", "watchedAdCount", "gameTime", "date".
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct User {
    User(std::string username, std::int32_t watchedAdCount, std::int32_t gameTime,
         std::string date);

    std::string username;
    std::int32_t watchedAdCount = 0;
    std::int32_t gameTime = 0;  // [minutes]
    std::string date;           // day of sign-up, "dd-MM-yyyy"

    std::string ToJson() const;
};

}  // namespace game
