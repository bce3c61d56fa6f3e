/*
 * Finds cameras under /dev and streams their YUYV frames as BGRA through the run loop. Open loads
 * the scaler and takes the descriptor, Configure fixes size and stride, and Start maps the
 * driver's buffers, queues them and registers the device as a loop source. Perform then takes one
 * filled buffer per call, converts it, gives it back to the driver and calls the handler. Stop
 * ends the stream but leaves the descriptor open; Close also releases the scaler and the
 * descriptor.
 */
#include "Platform/Camera/CaptureDevice.h"

#include "Platform/Host/HostRunLoop.h"
#include "Platform/Video/VideoLibrary.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace
{
int Ioctl(int fd, unsigned long request, void* arg)
{
    // A signal can interrupt the call, so EINTR means try again; other errors reach the caller
    // with errno intact.
    int rc;
    do
        rc = ioctl(fd, request, arg);
    while (rc < 0 && errno == EINTR);
    return rc;
}

// A Video4Linux2 camera delivering YUYV frames, converted to BGRA; read from the main run loop without
// blocking.
class V4L2CaptureDevice : public CaptureDevice, public HostRunLoopSource
{
public:
    V4L2CaptureDevice(std::string path, std::string name) : m_Path(std::move(path)), m_Name(std::move(name)) {}
    ~V4L2CaptureDevice() override { Close(); }

    const std::string& GetName() const override { return m_Name; }
    bool IsFrontFacing() const override { return false; }

    bool SupportsSize(int width, int height) const override
    {
        // A closed device is opened just for this query; the comparison before close keeps the
        // descriptor of an open device alive.
        int fd = m_Fd >= 0 ? m_Fd : open(m_Path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0)
            return false;
        bool found = false;
        v4l2_frmsizeenum size{};
        size.pixel_format = V4L2_PIX_FMT_YUYV;
        // The driver refuses the first index past its last entry, which ends the loop when nothing
        // matched.
        for (size.index = 0; !found && Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index)
        {
            if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE)
                found = int(size.discrete.width) == width && int(size.discrete.height) == height;
            else
                found = width >= int(size.stepwise.min_width) && width <= int(size.stepwise.max_width) &&
                        height >= int(size.stepwise.min_height) && height <= int(size.stepwise.max_height);
        }
        if (fd != m_Fd)
            close(fd);
        return found;
    }

    std::vector<CaptureFrameRateRange> GetFrameRateRanges() const override { return {{1, 30}}; }

    bool Open(std::string* error) override
    {
        if (m_Fd >= 0)
            return true;
        std::string reason;
        // The library comes first, so a failure here leaves no descriptor open and a later Open
        // tries again.
        m_Sws = VideoScalerLibrary(&reason);
        if (m_Sws == nullptr)
        {
            if (error)
                *error = m_Path + ": " + reason;
            return false;
        }
        m_Fd = open(m_Path.c_str(), O_RDWR | O_NONBLOCK);
        if (m_Fd < 0 && error)
            *error = m_Path + ": " + std::strerror(errno);
        return m_Fd >= 0;
    }

    bool Configure(int width, int height, double framesPerSecond) override
    {
        if (m_Fd < 0)
            return false;
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = unsigned(width);
        format.fmt.pix.height = unsigned(height);
        format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
        format.fmt.pix.field = V4L2_FIELD_NONE;
        if (Ioctl(m_Fd, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV)
            return false;
        // The driver may change the requested size and pad its rows, so the values it wrote back
        // are kept: at 640 pixels YUYV needs 1280 bytes a row, but the stride can be larger.
        m_Width = int(format.fmt.pix.width);
        m_Height = int(format.fmt.pix.height);
        m_Stride = int(format.fmt.pix.bytesperline);
        v4l2_streamparm parm{};
        parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // The driver takes the time per frame as a fraction of a second, so 15 frames per second
        // is sent as 1/15.
        parm.parm.capture.timeperframe = {1, unsigned(framesPerSecond > 0 ? framesPerSecond : 30)};
        Ioctl(m_Fd, VIDIOC_S_PARM, &parm); // the device's own rate stands when it refuses
        return true;
    }

    bool Start(HostRunLoop& loop, FrameHandler handler) override
    {
        if (m_Fd < 0 || m_Width <= 0 || !handler)
            return false;
        Stop();
        v4l2_requestbuffers request{};
        request.count = 4;
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(m_Fd, VIDIOC_REQBUFS, &request) < 0 || request.count == 0)
            return false;
        // The driver writes back how many buffers it granted, which need not be four.
        for (unsigned i = 0; i < request.count; ++i)
        {
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            buffer.index = i;
            if (Ioctl(m_Fd, VIDIOC_QUERYBUF, &buffer) < 0)
                return Unmap(), false;
            void* memory = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_Fd, buffer.m.offset);
            if (memory == MAP_FAILED)
                return Unmap(), false;
            // Mappings are stored in index order, because Perform looks one up by the index the
            // driver returns.
            m_Buffers.push_back({memory, buffer.length});
            Ioctl(m_Fd, VIDIOC_QBUF, &buffer);
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Ioctl(m_Fd, VIDIOC_STREAMON, &type) < 0)
            return Unmap(), false;
        // m_Loop is set only once streaming runs, so Stop can take it as the sign that there is a
        // stream to end.
        m_Handler = std::move(handler);
        m_Loop = &loop;
        loop.AddSource(this);
        return true;
    }

    void Stop() override
    {
        if (m_Loop)
        {
            // The source leaves the loop first, then the stream ends, and only then are the
            // buffers it was filling unmapped.
            m_Loop->RemoveSource(this);
            m_Loop = nullptr;
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            Ioctl(m_Fd, VIDIOC_STREAMOFF, &type);
        }
        Unmap();
    }

    void Close() override
    {
        Stop();
        if (m_Scaler)
            m_Sws->sws_freeContext(m_Scaler);
        m_Scaler = nullptr;
        if (m_Fd >= 0)
            close(m_Fd);
        m_Fd = -1;
    }

    // While streaming, the next look is 5 ms ahead, short against the 33 ms or so between frames
    // at 30 per second; infinity means no wake-up is wanted.
    double NextDeadline() const override { return m_Loop ? m_Loop->Now() + 0.005 : std::numeric_limits<double>::infinity(); }

    void Perform(double now) override
    {
        pollfd p{m_Fd, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0)
            return;
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(m_Fd, VIDIOC_DQBUF, &buffer) < 0)
            return;
        VideoPixelBufferRef frame = VideoPixelBuffer::Create(m_Width, m_Height);
        m_Scaler = m_Sws->sws_getCachedContext(m_Scaler, m_Width, m_Height, AV_PIX_FMT_YUYV422, m_Width, m_Height,
                                               AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        // A frame that came up short is not delivered: 640 by 480 at a stride of 1280 needs 614400
        // bytes.
        bool whole = buffer.index < m_Buffers.size() && buffer.bytesused >= unsigned(m_Stride * m_Height);
        if (frame && m_Scaler && whole)
        {
            const uint8_t* source[4] = {static_cast<const uint8_t*>(m_Buffers[buffer.index].memory)};
            int sourceStride[4] = {m_Stride};
            uint8_t* target[4] = {frame->pixels.data()};
            int targetStride[4] = {frame->bytesPerRow};
            m_Sws->sws_scale(m_Scaler, source, sourceStride, 0, m_Height, target, targetStride);
        }
        // The buffer goes back even when its frame is dropped, or the driver would run out of
        // buffers to fill. The pixels are already copied out, so this need not wait for the
        // handler.
        Ioctl(m_Fd, VIDIOC_QBUF, &buffer);
        if (frame && whole)
            m_Handler(frame, now);
    }

private:
    struct Mapping
    {
        void* memory;
        size_t length;
    };
    void Unmap()
    {
        for (const Mapping& m : m_Buffers)
            munmap(m.memory, m.length);
        m_Buffers.clear();
    }

    std::string m_Path;
    std::string m_Name;
    int m_Fd = -1;
    int m_Width = 0, m_Height = 0, m_Stride = 0;
    std::vector<Mapping> m_Buffers;
    FrameHandler m_Handler;
    HostRunLoop* m_Loop = nullptr;
    const VideoScalerFunctions* m_Sws = nullptr; // set by Open, which every frame follows
    SwsContext* m_Scaler = nullptr;
};
} // namespace

std::vector<CaptureDeviceRef> CaptureDevicesFindV4L2()
{
    std::vector<CaptureDeviceRef> devices;
    for (int i = 0; i < 64; ++i)
    {
        std::string path = "/dev/video" + std::to_string(i);
        int fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0)
            continue;
        v4l2_capability caps{};
        bool capture = Ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0;
        // capabilities covers the whole device and device_caps this one node, so a camera's
        // metadata node is not taken for a capture node.
        uint32_t c = caps.capabilities & V4L2_CAP_DEVICE_CAPS ? caps.device_caps : caps.capabilities;
        close(fd);
        if (capture && (c & V4L2_CAP_VIDEO_CAPTURE) && (c & V4L2_CAP_STREAMING))
            devices.push_back(std::make_shared<V4L2CaptureDevice>(path, reinterpret_cast<const char*>(caps.card)));
    }
    return devices;
}
