#pragma once
// The seam between the program and the module that holds its HTTP client.
// The module links Qt Network; the program does not, and loads the module
// with the first request (HttpGet.cpp), so that start-up does not map a
// network library that most runs never use.
#include "platform/HttpGet.h"

#include <QObject>
#include <QUrl>

namespace platform {

class HttpModule {
public:
    virtual ~HttpModule() = default;

    // As httpGet, with the address whole and checked and `context` not null.
    virtual void get(const QUrl &url, const HttpGetOptions &options, QObject *context, HttpGetDone done) = 0;
};

} // namespace platform

#define ConfiguratorHttpModule_iid "configurator.HttpModule/1"
Q_DECLARE_INTERFACE(platform::HttpModule, ConfiguratorHttpModule_iid)
