// The test programs' main: Google Test's, except that a run whose every test skipped ends
// with status 77, which ctest shows as skipped. A run with one test that passed is a pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const int status = RUN_ALL_TESTS();
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    const bool allSkipped =
        run.test_to_run_count() > 0 && run.skipped_test_count() == run.test_to_run_count();
    return status == 0 && allSkipped ? 77 : status;
}
