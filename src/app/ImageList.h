#pragma once

// A fixed list of same-sized pictures reached by index, as the menus and the judging window use them.

#include <QIcon>
#include <QVector>

class ImageList
{
public:
    explicit ImageList(int size) : m_size(size) {}

    int size() const { return m_size; }
    int count() const { return m_icons.size(); }
    // An empty icon for an index outside the list.
    QIcon icon(int index) const { return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon(); }
    void add(const QIcon &icon) { m_icons.append(icon); }

    // The program's own pictures: 16 pixels (menus, small judging buttons), 32 pixels (navigation).
    static ImageList small16();
    static ImageList large32();

private:
    int m_size;
    QVector<QIcon> m_icons;
};
