#pragma once

#include "Component.h"

#include <QString>

namespace components {

class UserComponent;

// The hospital system's image viewer: a program of the picture archive that shows the images of
// one request. The result window creates it by its class identifier at each use; a workstation
// without it has no factory registered, and the creation fails.
class ImageViewerComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // The user whose identity the viewer uses.
    virtual void SetVantorUser(UserComponent& user) = 0;
    // Which viewer shows the images ("Radiologist").
    virtual void setViewertype(const QString& type) = 0;
    virtual void ShowViewer() = 0;
    // Shows the images of a request.
    virtual void GetPACS(const QString& requestNum) = 0;
};

} // namespace components
