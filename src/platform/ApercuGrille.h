#pragma once

// The print preview of a grid: its pages as they will print, laid out by
// the same page layout as the count and the printing (ImpressionGrille.h),
// shown at a percentage, to the page's width or height, a whole page, or
// several pages across and down. The pages scroll one after the other; the
// page shown is the one at the top of the view.

#include "platform/ImpressionGrille.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QRegion>
#include <QPointer>

#include <memory>
#include <optional>

class Grille;

class ApercuGrille : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // The kinds of view.
    enum : int { PageEntiere = 0, Pourcentage = 2, LargeurPage = 3, HauteurPage = 4, PlusieursPages = 5 };

    explicit ApercuGrille(QWidget* parent = nullptr);
    ~ApercuGrille() override;

    // Binds the preview to a grid and lays out its pages with the print
    // settings it carries.
    void lier(Grille* g);
    // Lays the pages out again (the settings or the paper changed).
    void actualiser();

    void definirVue(int genre, int pourcentage = 100, int travers = 1, int bas = 1);
    int genreVue() const { return m_genre; }
    int pourcentage() const { return m_pourcentage; }
    int pagesEnTravers() const { return m_travers; }
    int pagesEnBas() const { return m_bas; }
    // From the view chosen to a closer or wider one, and back.
    void basculerZoom();

    int nombrePages() const;
    int pageAffichee() const;   // from 1; 0 without pages
    void allerPage(int n);
    // Screen pixels to the twip at the view in force.
    double echelle() const { return m_echelle; }
    // Page n as the view shows it (for the tests and the printing checks).
    QImage imagePage(int n) const;
    // Page n as the view shows it, painted at least in `zone` (pixels of
    // the page): a page the view shows only in part is painted only there,
    // the rest when it comes into view.
    QImage imagePage(int n, const QRect& zone) const;

signals:
    void pageChangee(int page);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Vue
    {
        int genre, pourcentage, travers, bas;
    };
    void appliquerVue(const Vue& v);
    void disposer();
    void signalerPage();
    int colonnesPages() const { return m_genre == PlusieursPages ? m_travers : 1; }
    QRect rectanglePage(int index) const;   // viewport coordinates

    QPointer<Grille> m_grille;
    std::unique_ptr<MiseEnPageGrille> m_mise;
    int m_genre = Pourcentage, m_pourcentage = 100, m_travers = 1, m_bas = 1;
    std::optional<Vue> m_vueAvantZoom;
    double m_echelle = 0.05;
    QSize m_taillePage;          // pixels
    // The pages painted so far, each with the part of it that is painted.
    struct PagePeinte
    {
        QImage image;
        QRegion peinte;
    };
    mutable QHash<int, PagePeinte> m_images;
    int m_pageSignalee = 0;
};
