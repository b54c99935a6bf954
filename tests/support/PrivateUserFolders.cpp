// Everything a test starts, the game in a window or headless included, keeps its cache, log,
// settings and saved progress out of the user's own folders: the per-user folders point into
// a temporary folder of the test process, removed when the tests end. Children of the process
// inherit them, so a test need not pass them on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrivateUserFolders : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "hookstone-user-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "no temporary folder for the tests' per-user folders";
        root_ = pattern;
        for (const auto& [variable, folder] : {std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"},
                                               std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"}}) {
            const std::filesystem::path path = root_ / folder;
            std::filesystem::create_directory(path);
            setenv(variable, path.c_str(), 1);
        }
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

private:
    std::filesystem::path root_;
};

const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new PrivateUserFolders);

} // namespace
