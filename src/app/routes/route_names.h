/*
 * Publishes every route name to QML as read-only properties of a singleton named Routes. Each
 * property is backed by a const member copied from the matching Routes constant when the object is
 * built. The 36 properties and members follow the same order as the route table in AppRoutes.
 * Adding a name takes both a Q_PROPERTY line and a member here, and the name has to exist in
 * Routes.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "core/routes.h"

namespace halora {

// The route names for screens: `Router.push(Routes.read, {bookId: id})`. Pages never spell a
// route as text, and never include the route table to learn one.
class RouteNames : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Routes)
    QML_SINGLETON
    Q_PROPERTY(QString splash MEMBER m_splash CONSTANT)
    Q_PROPERTY(QString offline MEMBER m_offline CONSTANT)
    Q_PROPERTY(QString offlineRead MEMBER m_offlineRead CONSTANT)
    Q_PROPERTY(QString update MEMBER m_update CONSTANT)
    Q_PROPERTY(QString authLibrary MEMBER m_authLibrary CONSTANT)
    Q_PROPERTY(QString authCariKode MEMBER m_authCariKode CONSTANT)
    Q_PROPERTY(QString peminat MEMBER m_peminat CONSTANT)
    Q_PROPERTY(QString authUser MEMBER m_authUser CONSTANT)
    Q_PROPERTY(QString authRegister MEMBER m_authRegister CONSTANT)
    Q_PROPERTY(QString navigator MEMBER m_navigator CONSTANT)
    Q_PROPERTY(QString index MEMBER m_index CONSTANT)
    Q_PROPERTY(QString statistik MEMBER m_statistik CONSTANT)
    Q_PROPERTY(QString bukuSaya MEMBER m_bukuSaya CONSTANT)
    Q_PROPERTY(QString token MEMBER m_token CONSTANT)
    Q_PROPERTY(QString buyToken MEMBER m_buyToken CONSTANT)
    Q_PROPERTY(QString topupDetail MEMBER m_topupDetail CONSTANT)
    Q_PROPERTY(QString highlight MEMBER m_highlight CONSTANT)
    Q_PROPERTY(QString search MEMBER m_search CONSTANT)
    Q_PROPERTY(QString books MEMBER m_books CONSTANT)
    Q_PROPERTY(QString book MEMBER m_book CONSTANT)
    Q_PROPERTY(QString read MEMBER m_read CONSTANT)
    Q_PROPERTY(QString readCollection MEMBER m_readCollection CONSTANT)
    Q_PROPERTY(QString category MEMBER m_category CONSTANT)
    Q_PROPERTY(QString recommendation MEMBER m_recommendation CONSTANT)
    Q_PROPERTY(QString wishlist MEMBER m_wishlist CONSTANT)
    Q_PROPERTY(QString profile MEMBER m_profile CONSTANT)
    Q_PROPERTY(QString editProfile MEMBER m_editProfile CONSTANT)
    Q_PROPERTY(QString kategoriMinat MEMBER m_kategoriMinat CONSTANT)
    Q_PROPERTY(QString resetPassword MEMBER m_resetPassword CONSTANT)
    Q_PROPERTY(QString faq MEMBER m_faq CONSTANT)
    Q_PROPERTY(QString hapusAkun MEMBER m_hapusAkun CONSTANT)
    Q_PROPERTY(QString aboutApp MEMBER m_aboutApp CONSTANT)
    Q_PROPERTY(QString aboutLibrary MEMBER m_aboutLibrary CONSTANT)
    Q_PROPERTY(QString tataTertib MEMBER m_tataTertib CONSTANT)
    Q_PROPERTY(QString transaksiDigital MEMBER m_transaksiDigital CONSTANT)
    Q_PROPERTY(QString transaksiFisik MEMBER m_transaksiFisik CONSTANT)
public:
    using QObject::QObject;

private:
    // Each member is initialised from its constant at construction, so every instance holds its
    // own strings. Being const, the members cannot be written through their MEMBER properties,
    // which matches CONSTANT.
    const QString m_splash = Routes::splash;
    const QString m_offline = Routes::offline;
    const QString m_offlineRead = Routes::offlineRead;
    const QString m_update = Routes::update;
    const QString m_authLibrary = Routes::authLibrary;
    const QString m_authCariKode = Routes::authCariKode;
    // peminat has its own controller in ScreenFactory, which is given a link launcher.
    const QString m_peminat = Routes::peminat;
    const QString m_authUser = Routes::authUser;
    // authRegister reuses AuthUserController, but ScreenFactory starts it without onInit.
    const QString m_authRegister = Routes::authRegister;
    const QString m_navigator = Routes::navigator;
    // index and bukuSaya open navigator route pages in the table, not pages in folders of their
    // own.
    const QString m_index = Routes::index;
    const QString m_statistik = Routes::statistik;
    const QString m_bukuSaya = Routes::bukuSaya;
    const QString m_token = Routes::token;
    // buyToken and topupDetail are the two routes the table guards with the shared
    // TokenPurchaseGuard; screens push them like any other name.
    const QString m_buyToken = Routes::buyToken;
    const QString m_topupDetail = Routes::topupDetail;
    const QString m_highlight = Routes::highlight;
    const QString m_search = Routes::search;
    const QString m_books = Routes::books;
    const QString m_book = Routes::book;
    // read, readCollection and offlineRead each have their own page, but ScreenFactory builds a
    // ReadController for all three through reader.
    const QString m_read = Routes::read;
    const QString m_readCollection = Routes::readCollection;
    const QString m_category = Routes::category;
    const QString m_recommendation = Routes::recommendation;
    const QString m_wishlist = Routes::wishlist;
    const QString m_profile = Routes::profile;
    const QString m_editProfile = Routes::editProfile;
    const QString m_kategoriMinat = Routes::kategoriMinat;
    // resetPassword opens ChangePasswordPage, and the factory serves it through changePassword.
    const QString m_resetPassword = Routes::resetPassword;
    const QString m_faq = Routes::faq;
    const QString m_hapusAkun = Routes::hapusAkun;
    const QString m_aboutApp = Routes::aboutApp;
    const QString m_aboutLibrary = Routes::aboutLibrary;
    const QString m_tataTertib = Routes::tataTertib;
    const QString m_transaksiDigital = Routes::transaksiDigital;
    const QString m_transaksiFisik = Routes::transaksiFisik;
};

}  // namespace halora
