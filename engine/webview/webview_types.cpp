/*
 * The type lookup is made for its effect; the result is discarded.
 */
#include "engine/webview/webview_types.hpp"

#include "engine/webview/web_view.hpp"

namespace engine {

void registerWebViewTypes() {
    (void)WebView::staticType();
}

}  // namespace engine
