#include "app/Music/MediaSourcesModel.hpp"

namespace orvi {

void MediaSourcesModel::setList(const MediaSourceList &list)
{
    if (m_list == list)
        return;
    m_list = list;
    Q_EMIT listChanged();
}

} // namespace orvi
