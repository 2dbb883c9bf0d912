#pragma once

namespace results::templates {

// Installs the windows of this module that other modules open through hooks: the result form
// formats window behind F10 of the rights windows.
void installTemplateWindows();

} // namespace results::templates
