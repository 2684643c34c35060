#pragma once
// The hosts of the outside providers whose service namespaces carry them
// (trip monitoring, freight payment, traceability). They are settings, read
// once, when the units register at load: each from its environment variable,
// else from the [provedores] group of the configuration file that
// TAVOLIN_CONFIG names, else a placeholder on a reserved domain.
//
//   setting           environment variable       configuration key
//   trip monitoring   TAVOLIN_RAVEX_HOST         provedores/ravex_host
//   freight payment   TAVOLIN_PAMCARD_HOST       provedores/pamcard_host
//   traceability      TAVOLIN_SAFETRACE_HOST     provedores/safetrace_host

#include <QProcessEnvironment>
#include <QString>

namespace tavolin::documents {

struct HostsProvedores {
    QString ravex;
    QString pamCard;
    QString safeTrace;
};

HostsProvedores LeHostsProvedores(const QProcessEnvironment &ambiente);
// The process's settings, read on first use.
const HostsProvedores &hostsProvedores();

// The service namespaces built from the hosts.
QString nsRavex();      // http://<host>/sivirafull/Service.asmx
QString nsPamCard();    // http://<host>
QString nsSafeTrace();  // http://<host>/

} // namespace tavolin::documents
