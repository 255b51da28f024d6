# velorina_precompile(TARGET LEVEL [TEST]): with VELORINA_PCH, TARGET's files start from the
# Qt headers of LEVEL (core, gui, network or widgets, each with those before it), and those
# of Qt Test with TEST. The lists hold what the sources include most; a file still includes
# what it uses, so the build without them stays the proof.
set(velorina_pch_core <QtGlobal> <QObject> <QString> <QStringList> <QByteArray> <QList> <QHash>
    <QMap> <QTimer> <QElapsedTimer> <QDateTime> <QDir> <QFile> <QFileInfo> <QCoreApplication>
    <QLoggingCategory> <QJsonDocument> <QJsonObject>)
set(velorina_pch_gui <QGuiApplication> <QColor> <QImage> <QPainter> <QPixmap> <QScreen>
    <QKeyEvent> <QMouseEvent>)
set(velorina_pch_network <QTcpServer> <QTcpSocket> <QHostAddress>)
set(velorina_pch_widgets <QApplication> <QWidget> <QPushButton> <QComboBox> <QLineEdit>
    <QLabel> <QBoxLayout>)
set(velorina_pch_test <QTest> <QSignalSpy>)

function(velorina_precompile target level)
    if(NOT VELORINA_PCH)
        return()
    endif()
    set(levels core gui network widgets)
    list(FIND levels ${level} last)
    if(last LESS 0)
        message(FATAL_ERROR "velorina_precompile: no level ${level}")
    endif()
    set(headers)
    foreach(index RANGE ${last})
        list(GET levels ${index} name)
        list(APPEND headers ${velorina_pch_${name}})
    endforeach()
    if("TEST" IN_LIST ARGN)
        list(APPEND headers ${velorina_pch_test})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
