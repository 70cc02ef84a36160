// VecMat::Matrix<T>: a matrix whose size is chosen at run time; the value
// store of a filled grid map.
//
// The maths: a rows x columns array of T stored row-major, entry (i, j) at
// flat index k = i*columns + j, 0 <= i < rows, 0 <= j < columns.  Changing
// the size to (R, C) keeps the overlapping block: entry (i, j) with
// i < min(rows, R) and j < min(columns, C) moves from i*columns + j to
// i*C + j; every other entry is value-initialised.
//
// The element store is a std::vector; a matrix left with no entries
// releases its storage.
//
// Every access is checked; (i, j) checks i < rows and j < columns each, the
// flat index k checks k < rows*columns.  A violated bound is a programming
// error and stops the process.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <tessik/Check.h>

namespace VecMat {

template <class T>
class Matrix {
 public:
  Matrix() = default;

  // A zero count allocates nothing; the counts are those given.
  Matrix(std::uint64_t rows, std::uint64_t columns) { resize(rows, columns); }

  Matrix(Matrix const&) = default;
  Matrix(Matrix&&) = default;
  Matrix& operator=(Matrix const&) = default;
  Matrix& operator=(Matrix&&) = default;
  virtual ~Matrix() = default;

  virtual T& operator()(std::uint64_t i, std::uint64_t j) {
    TESSIK_CHECK(i < rows_ && j < columns_, "Matrix: index out of range");
    return elements_[i * columns_ + j];
  }
  virtual T const& operator()(std::uint64_t i, std::uint64_t j) const {
    TESSIK_CHECK(i < rows_ && j < columns_, "Matrix: index out of range");
    return elements_[i * columns_ + j];
  }
  virtual T& operator[](std::uint64_t k) {
    TESSIK_CHECK(k < elements_.size(), "Matrix: flat index out of range");
    return elements_[k];
  }
  virtual T const& operator[](std::uint64_t k) const {
    TESSIK_CHECK(k < elements_.size(), "Matrix: flat index out of range");
    return elements_[k];
  }
  virtual T* data() { return elements_.data(); }
  virtual T const* data() const { return elements_.data(); }

  std::uint64_t rows() const { return rows_; }
  std::uint64_t columns() const { return columns_; }
  std::uint64_t size() const { return elements_.size(); }

  // New counts; the overlapping block keeps its entries, the rest is
  // value-initialised.  A zero count leaves no elements.  A product
  // rows*columns beyond 64 bits throws std::length_error.
  void resize(std::uint64_t rows, std::uint64_t columns) {
    if (columns != 0 && rows > std::numeric_limits<std::uint64_t>::max() / columns)
      throw std::length_error("Matrix: rows*columns exceeds 64 bits");
    if (rows == 0 || columns == 0) {
      elements_ = std::vector<T>();
    } else if (elements_.empty()) {
      elements_.resize(rows * columns);
    } else {
      std::vector<T> resized(rows * columns);
      std::uint64_t const keepRows = std::min(rows_, rows);
      std::uint64_t const keepColumns = std::min(columns_, columns);
      for (std::uint64_t i = 0; i < keepRows; ++i)
        for (std::uint64_t j = 0; j < keepColumns; ++j) resized[i * columns + j] = elements_[i * columns_ + j];
      elements_ = std::move(resized);
    }
    rows_ = rows;
    columns_ = columns;
  }

 private:
  std::vector<T> elements_;
  std::uint64_t rows_ = 0;
  std::uint64_t columns_ = 0;
};

}  // namespace VecMat
