#pragma once

namespace lumetra::win32 {

// COM for the calling thread as a single-threaded apartment, for as long as the object lives.
class ApartamentoCom {
  public:
    ApartamentoCom();
    ~ApartamentoCom();
    ApartamentoCom(const ApartamentoCom&) = delete;
    ApartamentoCom& operator=(const ApartamentoCom&) = delete;

    // False when the thread already was in another kind of apartment.
    bool iniciado() const { return _iniciado; }

  private:
    bool _iniciado;
};

}  // namespace lumetra::win32
