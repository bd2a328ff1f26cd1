#pragma once
// A token an object carries so that whoever keeps a bare pointer to it
// without owning it (a grid cell holding the application's object) can see
// that the object is gone. A copy of the object carries a token of its own.
#include <memory>

namespace controls {

class TLifetime {
public:
    TLifetime() = default;
    TLifetime(const TLifetime &) {}
    TLifetime &operator=(const TLifetime &) { return *this; }
    // Expires when the object that carries this token goes.
    std::weak_ptr<void> watch() const { return m_token; }

private:
    std::shared_ptr<void> m_token = std::make_shared<char>();
};

} // namespace controls
