#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Scenery files for tests, compiled from the readable description form.
namespace test_support {

// A fresh folder under the system's temporary folder, removed when the test program exits.
std::string TempDir();

// Compiles `description` (text form) into `name` inside TempDir(); returns its path.
std::string WriteScenery(const std::string& description, const std::string& name = "test.bgl");

// Writes raw bytes as a file inside TempDir(); returns its path.
std::string WriteBytes(const std::vector<std::uint8_t>& bytes, const std::string& name);

std::vector<std::uint8_t> CompileText(const std::string& description);

}  // namespace test_support
