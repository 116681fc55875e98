// SPDX-License-Identifier: GPL-3.0-or-later
// Takes a fuzz input apart piece by piece; an exhausted input gives zeros
// and empty texts, so every input decodes to some sequence of steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::fuzz {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return pos_ >= size_; }

  std::uint8_t Byte() { return Empty() ? 0 : data_[pos_++]; }

  // A number below `bound` (bound >= 1) from one byte.
  int Below(int bound) { return Byte() % bound; }

  // A text of up to `maxLength` bytes, its length from the first byte.
  std::string Text(std::size_t maxLength) {
    std::size_t length = Byte() % (maxLength + 1);
    std::string text;
    while (length-- > 0 && !Empty()) text += static_cast<char>(Byte());
    return text;
  }

  // The same, each character picked from `alphabet`.
  std::string TextOf(std::string_view alphabet, std::size_t maxLength) {
    std::size_t length = Byte() % (maxLength + 1);
    std::string text;
    while (length-- > 0 && !Empty()) text += alphabet[Byte() % alphabet.size()];
    return text;
  }

  // The same, each character (a UTF-8 text) picked from `alphabet`.
  std::string TextOfCharacters(const std::vector<std::string>& alphabet, std::size_t maxLength) {
    std::size_t length = Byte() % (maxLength + 1);
    std::string text;
    while (length-- > 0 && !Empty()) text += alphabet[Byte() % alphabet.size()];
    return text;
  }

  // Everything that is left.
  std::string Rest() {
    std::string text(reinterpret_cast<const char*>(data_ + pos_), Empty() ? 0 : size_ - pos_);
    pos_ = size_;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace quorvel::fuzz
