// DejaVu Sans, loaded once for every UI text test that needs a real font.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/text/font_locator.h"

namespace engine {

class DejaVuFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        FontLoadResult result = LoadDejaVuSans(FontWeight::Regular);
        loadError = result.error;
        regular = std::move(result.font);
    }
    static void TearDownTestSuite() { regular.reset(); }

    void SetUp() override { ASSERT_TRUE(regular) << loadError; }

    static Font& Regular() { return *regular; }

    static inline std::shared_ptr<Font> regular;
    static inline std::string loadError;
};

}  // namespace engine
