// The peers of the control classes over Qt widgets, and the factory that picks one per control.
#pragma once

#include <memory>

#include "platform/controls/peer.h"

class QEventLoop;

namespace plat::qt_internal {

// The peer for control (see the classes in qt_peers.cpp and qt_list_peers.cpp); null for controls
// without a window here.
std::unique_ptr<TControlPeer> CreateQtPeer(TControl& control);
std::unique_ptr<TControlPeer> CreateListBoxPeer(TControl& control);
std::unique_ptr<TControlPeer> CreateComboBoxPeer(TControl& control);

// The modal loop a form's peer ends when the form's ModalResult becomes non-zero.
void SetFormModalLoop(TControlPeer* form_peer, QEventLoop* loop);

}  // namespace plat::qt_internal
