#pragma once

#include <cstddef>
#include <streambuf>

namespace test_support {

// A stream buffer that counts what reaches it without keeping it, for output too large to hold.
class CountingBuffer : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::size_t>(n);
    return n;
  }
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) ++bytes;
    return c;
  }
};

}  // namespace test_support
